// Generic helpers of the checkout flow, written on top of the Stripe SDK.
import Stripe from 'stripe';

const stripe = new Stripe(process.env.STRIPE_SECRET_KEY ?? '');

// Creates whichever resource the flow asks for; the SDK method is picked at run time.
export async function createResource(resource: 'customers' | 'charges', params: object): Promise<unknown> {
  return stripe[resource].create(params as never);
}

// The team's own transport: signs and sends a raw request to any path of the API.
export async function sendToPayments(path: string, body: Record<string, string>): Promise<unknown> {
  const response = await fetch(`https://api.stripe.com${path}`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${process.env.STRIPE_SECRET_KEY}` },
    body: new URLSearchParams(body),
  });
  return response.json();
}

export async function tagCustomer(customerId: string, tag: string): Promise<unknown> {
  return sendToPayments(`/v1/customers/${customerId}`, { 'metadata[tag]': tag });
}
